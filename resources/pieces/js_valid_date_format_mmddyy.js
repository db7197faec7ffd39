ov_date_formats.mmddyy = 'mm/dd/yy';
